// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Tavimo: converts a length between inch, millimetre, mil and micrometre.
#include "startup.h"

int main(int argc, char* argv[]) { return RunProgram(argc, argv); }
