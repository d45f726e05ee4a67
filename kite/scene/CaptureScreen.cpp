#include "kite/scene/CaptureScreen.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/FramebufferImage.h"
#include "kite/platform/GLView.h"
#include "kite/platform/Image.h"
#include "kite/render/CustomCommand.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"

#include <deque>
#include <limits>

namespace kite {
namespace utils {

namespace {

// A command per request, so two captures in one frame keep their own callbacks and files. A
// served command is reused by later requests; the commands live until process exit, since the
// renderer may still hold the last frame's.
struct CaptureRequest
{
    CustomCommand command;
    bool pending = false;
};

std::deque<CaptureRequest>& captureRequests()
{
    static std::deque<CaptureRequest> requests;
    return requests;
}

CaptureRequest& freeRequest()
{
    for (CaptureRequest& request : captureRequests())
    {
        if (!request.pending)
            return request;
    }
    return captureRequests().emplace_back();
}

} // namespace

void captureScreen(const CaptureCallback& callback, const std::string& fileName)
{
    Renderer* renderer = Renderer::getWindowRenderer();
    if (renderer == nullptr)
    {
        log("captureScreen: no renderer to capture %s from", fileName.c_str());
        if (callback)
            callback(false, "");
        return;
    }
    CaptureRequest& request = freeRequest();
    request.pending = true;
    // The largest Z order puts the capture after every other command of the frame; equal orders
    // keep the order they were queued in, so requests are served as they came.
    request.command.init(std::numeric_limits<float>::max());
    request.command.func = [&request, callback, fileName]() {
        request.pending = false;
        onCaptureScreen(callback, fileName);
    };
    renderer->addCommand(&request.command);
}

void onCaptureScreen(const CaptureCallback& callback, const std::string& fileName)
{
    GLView* view = NodeServices::peekOpenGLView();
    Image* image = nullptr;
    if (view != nullptr)
    {
        const Size frame = view->getFrameSize();
        image = newImageOfViewFrame(*view, int(frame.width), int(frame.height));
    }
    if (image == nullptr)
    {
        log("captureScreen: no frame to capture for %s", fileName.c_str());
        if (callback)
            callback(false, "");
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string outputFile =
        files->isAbsolutePath(fileName) ? fileName : files->getWritablePath() + fileName;
    const bool saved = image->saveToFile(outputFile, true);
    image->release();
    if (!saved)
        log("captureScreen: cannot save %s", outputFile.c_str());
    if (callback)
        callback(saved, outputFile);
}

} // namespace utils
} // namespace kite
