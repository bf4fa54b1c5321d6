/*
 * Gives a dialog its texts and tolerates a missing translation.
 */
#include "DialogController.h"

#include "Translation.h"

std::string DialogText(const TLQ550_Translation* translation, const char* stringId)
{
    return translation ? translation->getTranslationForStringId(stringId) : std::string(stringId);
}
