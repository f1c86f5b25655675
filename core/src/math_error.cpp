// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "tavimo/math_error.h"

namespace tavimo {

void RaiseMathFailure(MathFailure failure) {
  switch (failure) {
    case MathFailure::Overflow: throw EOverflow();
    case MathFailure::InvalidOperation: throw EInvalidOp();
    case MathFailure::DivisionByZero: throw EZeroDivide();
    case MathFailure::Underflow: throw EUnderflow();
  }
  // Reached only by a value outside the four enumerators: the function is declared [[noreturn]],
  // so running off its end would be undefined behaviour.
  throw EInvalidOp();
}

}  // namespace tavimo
