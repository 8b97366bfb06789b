/*
 * Stores the local pose in Awake and writes it back in Init, since being attached to a holder may
 * have changed it.
 */
#include "tools/weapons/Hammer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void Hammer::Awake() {
    _startPos = transform()->localPosition();
    _startAngle = transform()->localEulerAngles();
}

void Hammer::Init(engine::Transform*) {
    transform()->set_localPosition(_startPos);
    transform()->set_localEulerAngles(_startAngle);
    gameObject()->SetActive(true);
}
