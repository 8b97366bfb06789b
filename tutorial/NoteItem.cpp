/*
 * Shows one diary note as a shortened preview, keeps its full text, and copies that text into the
 * diary's text field when tapped. The chosen sprite is set after SetDefaultNoteSprite, so nothing
 * that call does can overwrite it.
 */
#include "tutorial/NoteItem.h"

#include "engine/core/Find.h"
#include "tutorial/DairyController.h"

using namespace engine;

void NoteItem::Awake() {
    dairyController = DairyController::Instance();
    SetDefaultSprite();
}

void NoteItem::SetData(int, const std::string& text) {
    if (Text* t = shortText.get()) t->text = DairyController::ShortText(text);
    description = text;
}

void NoteItem::OnNoteItem() {
    DairyController* diary = dairyController.get();
    if (!diary) diary = DairyController::Instance();
    if (diary) {
        if (Text* t = diary->GetDescriptionTextField()) t->text = description;
        diary->SetDefaultNoteSprite();
    }
    if (Image* i = image.get()) i->sprite = chooseSprite;
}

void NoteItem::SetDefaultSprite() {
    if (Image* i = image.get()) i->sprite = defaultSprite;
}
