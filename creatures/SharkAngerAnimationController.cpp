/*
 * Hands the animation's bite event to the shark, if set.
 */
#include "creatures/SharkAngerAnimationController.h"

#include "creatures/SharkAngerController.h"

void SharkAngerAnimationController::Damage() {
    if (SharkAngerController* shark = controller.get()) shark->Damage();
}
