// The paper size item set from a print job's own page size, so that what
// follows from it (the imposed sheet of a booklet or n-up layout) describes
// the job's sheets rather than the locale's default paper.
#pragma once

#include <string>

class TLQ550_DataStorage;

// name is the job's page size name ("A4", "Letter", "Tabloid": the paper
// size table's names and aliases, in any case); widthPoints and lengthPoints its size in
// points, 0 when unknown, used only when the name is not in the table. The
// item takes the table's standard name for the size, or a custom name and
// the measures for a size the table does not name, and is written as a
// dialog choice, so the settings that depend on it are resolved. False, and
// nothing written, when neither the name nor a size is known.
bool TrySetJobPaperSize(TLQ550_DataStorage& store, const std::wstring& name, double widthPoints, double lengthPoints);

// The size in points of a paper size table name or alias ("A4", "Tabloid",
// "US Letter") in any case, a row spelled exactly so first; false, and the
// outputs untouched, when the table has no such name.
bool TryGetPaperTableSize(const std::wstring& name, double& widthPoints, double& lengthPoints);

// The engine's largest sheet in points, its shorter and its longer side, from
// the store's engine paper limits; false, and the outputs untouched, when the
// store has none.
bool TryGetLargestSheet(const TLQ550_DataStorage& store, double& shorterPoints, double& longerPoints);
