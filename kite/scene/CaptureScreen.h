#pragma once

#include <functional>
#include <string>

namespace kite {
namespace utils {

using CaptureCallback = std::function<void(bool succeeded, const std::string& outputFile)>;

// Captures the screen while the current frame renders, after everything else in it, and saves it
// under fileName (relative names go in the writable folder). Each request is served once, in
// request order, and calls its callback once with the result.
void captureScreen(const CaptureCallback& callback, const std::string& fileName);

// What a capture runs inside the render pass: reads the view's frame and saves it.
void onCaptureScreen(const CaptureCallback& callback, const std::string& fileName);

} // namespace utils
} // namespace kite
