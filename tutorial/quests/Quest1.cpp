/*
 * Puts up both hints at once and passes on the first accepted report.
 */
#include "tutorial/quests/Quest1.h"

void Quest1::BeginQuest() {
    handObj0 = PlaceUnder(0);
    handObj1 = PlaceUnder(1, 225.0f);
}

void Quest1::PassTask() {
    ++tasksPassed;
    PassQuest();
}

void Quest1::DestroyResource() {
    Remove(handObj0);
    Remove(handObj1);
}
