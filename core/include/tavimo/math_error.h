// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Floating-point failures. Every arithmetic operation of the core that fails
// raises one of these through RaiseMathFailure, the one place they are thrown.
#pragma once

#include <stdexcept>
#include <string>

namespace tavimo {

// Messages are UTF-8.
class EMathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Gleitkommaüberlauf") {}
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Ungültige Gleitkommaoperation") {}
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Gleitkommadivision durch Null") {}
};

// Underflow is silent under the program's floating-point setting; the class
// exists so that every failure of the setting has its exception.
class EUnderflow : public EMathError {
 public:
  EUnderflow() : EMathError("Gleitkommaunterlauf") {}
};

enum class MathFailure { Overflow, InvalidOperation, DivisionByZero, Underflow };

[[noreturn]] void RaiseMathFailure(MathFailure failure);

}  // namespace tavimo
