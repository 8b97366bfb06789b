/*
 * Stores volumes as decibels on groups and turns them into linear factors only when a gain is
 * asked for, so a change to a parent is heard in its children without any update pass. Exposed
 * parameters hold no value of their own: they are names bound to groups, so reading one also shows
 * changes made on the group directly.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

void AudioMixerGroup::set_volumeDecibels(float dB) {
    if (!std::isfinite(dB)) return;
    decibels_ = std::clamp(dB, AudioMixer::kMinDecibels, AudioMixer::kMaxDecibels);
}

// Each group is limited to +20 dB by itself, not the product: two nested groups at +20 dB give 10
// * 10 = 100. A silent group ends the walk early.
float AudioMixerGroup::gain() const {
    float g = AudioMixer::DecibelsToGain(decibels_);
    // The chain is short (a handful of groups) and acyclic: groups only point at older groups.
    for (const AudioMixerGroup* p = parent_.get(); p && g > 0.0f; p = p->parent_.get())
        g *= AudioMixer::DecibelsToGain(p->decibels_);
    return g;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) { return std::make_shared<AudioMixer>(std::move(name)); }

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // Master has to be the first entry, because master() returns groups_.front().
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
    exposed_["Volume"] = groups_.front();
}

float AudioMixer::DecibelsToGain(float dB) {
    if (std::isnan(dB) || dB <= kMinDecibels) return 0.0f;
    dB = std::min(dB, kMaxDecibels);
    return std::pow(10.0f, dB / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // Written as a negated test so that NaN also ends up at the minimum.
    if (!(gain > 0.0f)) return kMinDecibels;
    return std::clamp(20.0f * std::log10(gain), kMinDecibels, kMaxDecibels);
}

// When the name is taken, `parent` is ignored and the group stays where it is in the tree.
AudioMixerGroupPtr AudioMixer::AddGroup(std::string name, const AudioMixerGroupPtr& parent) {
    for (const auto& g : groups_)
        if (g->name() == name) return g;
    auto owner = parent ? parent : master();
    groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(name), owner));
    return groups_.back();
}

std::vector<AudioMixerGroupPtr> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroupPtr> out;
    for (const auto& g : groups_)
        if (g->name().find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

void AudioMixer::ExposeParameter(std::string name, const AudioMixerGroupPtr& group) {
    // Refusing empty groups here lets SetFloat, GetFloat and ClearFloat dereference what they find
    // without a check.
    if (!group) return;
    exposed_[std::move(name)] = group;
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
    auto it = exposed_.find(name);
    if (it == exposed_.end() || !std::isfinite(dB)) return false;
    it->second->set_volumeDecibels(dB);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = exposed_.find(name);
    if (it == exposed_.end()) return false;
    value = it->second->volumeDecibels();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = exposed_.find(name);
    if (it == exposed_.end()) return false;
    it->second->set_volumeDecibels(0.0f);
    return true;
}

}  // namespace engine
