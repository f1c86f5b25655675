// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The field texts every core benchmark runs on.
#pragma once

inline constexpr const char* kFieldTexts[] = {
    "1", "25.4", "0.0393701", "999999999999999", "1.5e3", "39370078740.157", "-0.001", "1e40",
};
inline constexpr int kFieldTextCount = sizeof kFieldTexts / sizeof kFieldTexts[0];

// Registers the parse, format and update benchmarks of the backend this file
// was compiled for; defined in core_backend_benchmarks.cpp, compiled once per
// backend.
void RegisterX87Benchmarks();
void RegisterSoftwareBenchmarks();
