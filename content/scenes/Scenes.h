#pragma once
// Scene builders: each creates the objects of one scene.

namespace content {

void RegisterScenes();
// Objects every game scene needs: the service manager with its services (kept across scenes;
// later copies remove themselves).
void BuildServices();
void BuildOceanScene();

}  // namespace content
