#pragma once

class QLineEdit;

namespace qov {

// Holds the box of a name to AMaxLength UTF-16 units of the name as the
// register keeps it (ShownNameText), in place of the box's own limit, which
// cuts a text before it is cleaned and may cut a character in half: what
// shows nothing does not count, and a text that is longer all the same is
// cut between whole characters (CutAtCharacter) once cleaned, whether it is
// typed, pasted or set.
void LimitNameBox(QLineEdit& ABox, int AMaxLength);

}  // namespace qov
