#pragma once
// A marker the HUD's health bar objects carry; it has no fields and no behaviour of its own.
#include "engine/core/Component.h"

class HealthBarController : public engine::Component {};
