#include "engine/physics/TriggerOverlap.h"

#include <cmath>

namespace engine::physics_detail {

// The separating-axis test for two oriented boxes: the three face normals of each box and the
// nine cross products of their edges. A small epsilon on the rotation terms keeps near-parallel
// edges from producing a false separation.
bool BoxesTouch(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB,
                float tolerance) {
    constexpr float kParallel = 1e-6f;
    btVector3 axisA[3], axisB[3];
    for (int i = 0; i < 3; ++i) {
        axisA[i] = a.getBasis().getColumn(i);
        axisB[i] = b.getBasis().getColumn(i);
    }
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axisA[i].dot(axisB[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    const btVector3 d = b.getOrigin() - a.getOrigin();
    const float t[3] = {d.dot(axisA[0]), d.dot(axisA[1]), d.dot(axisA[2])};
    const float ea[3] = {halfA.x(), halfA.y(), halfA.z()};
    const float eb[3] = {halfB.x(), halfB.y(), halfB.z()};

    for (int i = 0; i < 3; ++i) {
        float ra = ea[i];
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ra + rb + tolerance) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float rb = eb[j];
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + rb + tolerance) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tij) > ra + rb + tolerance) return false;
        }
    }
    return true;
}

}  // namespace engine::physics_detail
