/*
 * The sprite may be null, so it is tested before its name is read.
 */
#include "slot/SlotIcon.h"

std::string SlotIcon::ToString() const { return iconSprite ? iconSprite->name : std::string("no sprite"); }
