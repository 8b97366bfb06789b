#pragma once
// The drifting resources as templates, one per "Ocean" bundle of the item catalogue: the
// bundle's item bunch and trigger, a kinematic body (so that the raft's blocks and the hook
// meet its trigger) and a small look that reads as what it holds.
//   "Resource:<bundle name>"        for the sea spawner (it adds the drift itself)
//   "PooledResource:<bundle name>"  the same with the Resource component, for the pooled spawner
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The bundles that get a drifting template, by name.
std::vector<std::string> DriftingBundleNames();
std::string ResourceTemplateName(std::string_view bundleName);
std::string PooledResourceTemplateName(std::string_view bundleName);
// Registers both templates of every drifting bundle (after the item catalogue is loaded).
void RegisterResourceTemplates();

}  // namespace content
