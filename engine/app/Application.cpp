/*
 * Tracks the process's current application object and runs its start-up.
 */
#include "engine/app/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application()
{
    if (g_application)
        logLine("a second application object replaces the first");
    g_application = this;
}

Application::~Application()
{
    // An object that was already replaced must not clear its successor's registration.
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::sharedApplication() { return g_application; }

int Application::run()
{
    if (launched_)
        return 0;
    // A failed step leaves launched_ false, so a later run() tries both again.
    if (!initInstance() || !applicationDidFinishLaunching())
        return 1;
    launched_ = true;
    return 0;
}

} // namespace engine
