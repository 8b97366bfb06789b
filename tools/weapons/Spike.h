#pragma once
// The older spike: a striking weapon that starts with its attack closed, so nothing it touches
// is damaged before its first press.
#include "tools/weapons/StrikingWeapon.h"

class Spike : public StrikingWeapon {
public:
    Spike() { _isAttacked = true; }
};
