#pragma once

#include "kite/render/RenderCommand.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace kite {

class Renderer;

// Runs the owner's own drawing code at the command's place in the frame, after pending batches are drawn.
class CustomCommand : public RenderCommand
{
public:
    // The drawing code: called with the renderer that runs the command, whose frame state is the
    // pass it draws in. Code that needs no renderer may take no argument.
    class Function
    {
    public:
        Function() = default;
        Function(std::nullptr_t) {}
        template <typename Callable,
                  std::enable_if_t<std::is_invocable_v<Callable&, Renderer*>, int> = 0>
        Function(Callable callable)
            : _call(std::move(callable))
        {
        }
        template <typename Callable,
                  std::enable_if_t<
                      !std::is_invocable_v<Callable&, Renderer*> && std::is_invocable_v<Callable&>,
                      int> = 0>
        Function(Callable callable)
            : _call([callable = std::move(callable)](Renderer*) mutable { callable(); })
        {
        }

        explicit operator bool() const { return static_cast<bool>(_call); }
        void operator()(Renderer* renderer) const { _call(renderer); }

    private:
        std::function<void(Renderer*)> _call;
    };

    CustomCommand();

    void init(float globalZOrder, const Mat4& modelViewTransform, std::uint32_t flags);
    // Sets the global order only: 3D flag, depth, transparency and skip batching stay as they were.
    void init(float globalZOrder);

    // Calls func, when it is set, with the renderer running the command.
    void execute(Renderer* renderer);

    // Assigned by the owner, usually once, to a closure over itself.
    Function func;
};

} // namespace kite
