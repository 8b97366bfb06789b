/*
 * Drives the reward panel's animator and sound around the routine inherited from LootNotification;
 * a panel without an animator or a sound source simply goes without that effect.
 */
#include "notifications/RewardNotification.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"

using namespace engine;

void RewardNotification::Awake() { animatorController = GetComponent<Animator>(); }

void RewardNotification::BeforeLines() {
    if (Animator* a = animatorController.get()) a->SetTrigger("show");
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
}

void RewardNotification::DisableNotification() {
    if (Animator* a = animatorController.get()) a->SetTrigger("hide");
}
