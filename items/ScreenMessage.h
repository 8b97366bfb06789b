#pragma once
// A short line of text shown over the HUD for a few seconds: what the player should know at once
// ("No room for Plank", "EXPAND costs 50 coins") and would otherwise only find in the log. One
// line at a time; a new line replaces the one shown and starts its time again.
//
// Anyone posts to it with ScreenMessage::Show(text); the line goes to the scene's message
// component (the last one woken that is still alive). With none in the scene the line is only
// remembered (LastText), so game rules can post without caring whether a screen exists.
// The line counts down in unscaled time: a paused game still shows it for its seconds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class ScreenMessage : public engine::Component {
public:
    static constexpr float kDefaultSeconds = 3.0f;

    engine::Ref<engine::Text> line;   // designer-set: the text that shows the message
    engine::Ref<engine::GameObject> box;   // designer-set: shown while a line is up (the text's own object when empty)
    float remaining = 0.0f;           // seconds the current line stays up; 0 when hidden

    void Awake() override;
    void Update() override;

    // Shows `text` for `seconds` on the scene's message line, replacing the one shown.
    static void Show(const std::string& text, float seconds = kDefaultSeconds);
    // The last line posted (also with no message line in the scene); empty before any.
    static const std::string& LastText();
    // The line currently shown by the scene's message component, or empty when none is up.
    static std::string Shown();
    // Forgets the remembered line (tests).
    static void Reset();

private:
    void Display(const std::string& text, float seconds);
    engine::GameObject* Box() const;
    static inline engine::Ref<ScreenMessage> current_;
    static inline std::string last_;
};
