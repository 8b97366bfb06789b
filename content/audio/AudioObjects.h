#pragma once
// Builders of the objects that play the game's sounds, with the clips of GameSounds.h.
// Call RegisterSounds() first; a clip that is not registered is left empty.
namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace content {

// Adds the audio service (with a child object carrying the music source) and the pool of audio
// sources as children of the service manager's object. Both are created inactive so that the
// service manager switches them on; when the live manager already sits on that object they are
// switched on at once. Returns nothing; the service is found with GetService<AudioService>().
void BuildAudioServices(engine::Transform* serviceManager);

// A child of `parent` named "Ambience" with the ambience loader and its two looping sources
// (day and night), all eight loops set. It also points the loader's hour seam at the saved
// player record, so the loop of the saved hour plays from the first frame.
engine::GameObject* BuildAmbience(engine::Transform* parent = nullptr);

// Adds the inventory's button sounds (with their own audio source) to `inventoryObject`.
void AddInventoryButtonAudio(engine::GameObject* inventoryObject);

// A child of `parent` named "MainTheme" playing the menu theme now and then.
engine::GameObject* BuildMainTheme(engine::Transform* parent = nullptr);

}  // namespace content
