// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The program's pictures, drawn from pixels that tools/generate_logo.py
// writes with the GIF and the icon file: no image decoder is loaded at start.
#pragma once

#include <QIcon>
#include <QImage>

// The logo with its colour key applied: the pixels of the GIF's transparent
// colour are transparent.
QImage LogoImage();

// The application icon.
QIcon ProgramIcon();
