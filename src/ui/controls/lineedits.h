#pragma once

class QLineEdit;

// Set-ups shared by the one-line fields of the editor.
namespace LineEdits {

// Takes away QLineEdit's default cut at 32,767 characters, so that no typed, pasted or
// loaded value is shortened silently. Call it before the field is given its text.
void liftLengthLimit(QLineEdit *field);

// Leaves out, on every way in (typing, pasting, dropping, setText), the characters that
// XML 1.0 does not allow, since the values end up in the project file and the player's
// files.
void refuseForbiddenCharacters(QLineEdit *field);

} // namespace LineEdits
