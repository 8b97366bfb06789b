/*
 * Turns SIGTERM into a flag for the frame loop to poll, so saving runs in ordinary code, outside
 * the handler.
 */
#include "app/Leaving.h"

#include <csignal>

#include "content/scenes/SceneStorage.h"

namespace app {

namespace {
volatile std::sig_atomic_t g_terminate = 0;
extern "C" void OnTerminate(int) { g_terminate = 1; }
}  // namespace

void CatchTermination() { std::signal(SIGTERM, OnTerminate); }

bool TerminationRequested() { return g_terminate != 0; }

void SaveBeforeLeaving() { content::SaveRunningGame(); }

}  // namespace app
