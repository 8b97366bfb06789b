/*
 * Interfaces through which audio, graphics and look-control changes reach the objects registered
 * for them. A listener gets the current values on registration, and later a call for the value
 * that changed.
 */
#pragma once
// Listeners of the settings service.

class IOnAudioPreferenceChanged {
public:
    virtual ~IOnAudioPreferenceChanged() = default;
    virtual void OnSoundStatusChanged(bool enabled) = 0;
    virtual void OnMusicStatusChanged(bool enabled) = 0;
    virtual void OnSoundVolumeChanged(float volume) = 0;
    virtual void OnMusicVolumeChanged(float volume) = 0;
};

class IOnGraphicPreferenceChanged {
public:
    virtual ~IOnGraphicPreferenceChanged() = default;
    virtual void OnGraphicPreferenceChanged(int level) = 0;
};

class IOnMousePreferenceChanged {
public:
    virtual ~IOnMousePreferenceChanged() = default;
    virtual void OnSmoothChanged(float smooth) = 0;
    virtual void OnSensetivityChanged(float sensitivity) = 0;
    virtual void OnSmoothStateChanged(bool on) = 0;
    // Sent on registration with all three values together; the setters use the single-value calls.
    virtual void OnMouseParamsChanged(float smooth, float sensitivity, bool smoothState) = 0;
};
