#pragma once
// The older axe: a striking weapon that starts out ready (no attack running, nothing landed).
#include "tools/weapons/StrikingWeapon.h"

class Axe : public StrikingWeapon {};
