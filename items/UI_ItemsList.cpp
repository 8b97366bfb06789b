/*
 * Looks templates up by id, checking the range before indexing.
 */
#include "items/UI_ItemsList.h"

UI_Item* UI_ItemsList::Get(int id) const {
    if (id < 0 || id >= Count()) return nullptr;
    return allItems[static_cast<size_t>(id)].get();
}
