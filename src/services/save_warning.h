#pragma once
// Before a reading file is saved: names the characters of the name that the file cannot hold
// as they are and says what it keeps of each. True when there are none, or the user says Yes.
#include <QString>

#include "services/text_codec.h"

bool ConfirmSavingWithout(const LostCharacters& lost, const QString& fileDescription);
