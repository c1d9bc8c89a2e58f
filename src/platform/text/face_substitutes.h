#pragma once
// Substitutes for a face the program asks for by name and that may be missing: the program
// names its own faces and what stands in for them; the platform knows only the Windows faces
// it stands for itself ("MS Sans Serif", "Tahoma") and its last resort ("DejaVu Sans").
#include <string>
#include <vector>

namespace platform {

// Registers `substitutes`, in order of preference, for `family` (compared without regard to
// case). Register before the first text in that face is drawn (at start).
void AddFaceSubstitutes(const std::string& family, std::vector<std::string> substitutes);

}  // namespace platform
