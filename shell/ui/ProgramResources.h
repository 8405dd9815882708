#pragma once

// The program's own pictures (the logo "qovlogojpg") live in a static
// library; this registers them. Safe to call any number of times.

namespace qov {

void LoadProgramResources();

}  // namespace qov
