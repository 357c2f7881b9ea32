// Reading a secret out of a password edit: the text goes into a Password and every copy on the way is
// overwritten; the edit is emptied.
#pragma once

class CWnd;
class Password;

// Moves the text of the edit into `out`; false when it was longer than a Password holds.
bool TakePasswordFromEdit(CWnd* edit, Password& out);
