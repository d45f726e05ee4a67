/*
 * Keeps one process-wide pointer to an AlertPresenter, which callers fetch and check for null.
 */
#include "kite/platform/linux/AlertPresenter.h"

namespace kite {

namespace {
AlertPresenter* s_presenter = nullptr;
}

void AlertPresenter::install(AlertPresenter* presenter)
{
    s_presenter = presenter;
}

AlertPresenter* AlertPresenter::installed()
{
    return s_presenter;
}

} // namespace kite
