#pragma once
// The rule for the name of a file the program writes under a name the user
// gave: Save As, the exports, the archive, and the output paths of the
// batch mode. A name that breaks a line would be written as such and split
// every list that shows it in two, the recent-file menu first; a name with
// a mark that turns its direction shows as another name. The characters
// are those of the one table in core/UnsafeNameChars.h, which also cleans
// the names the program builds from profile values.

#include <QString>

// 1 after saying why (message 10073) when the path holds such a character,
// 0 when the path may be written.
int RefuseUnsafeNameChars(const QString& path);

// Says which names the export takes when the user chose another: the
// proposal (complete, with its extension) or the proposal with an
// underscore suffix. A character of the proposal that a user can neither
// see nor type as it stands (a no-break space from a vendor's name) is
// written as its code and named; and the message says where the typed
// name first departs from the form, with the character of each there
// written so that the two can be told apart, however alike they look.
void TellProposedNameForm(const QString& completeProposedName, const QString& typedName);
