#pragma once

class QApplication;

namespace bloomscout {

// Settings every run of the windows shares, the program's and the tests': the default font and
// the font substitutions.
void SetUpApplication(QApplication& app);

}  // namespace bloomscout
