// Every numeric input field's text through the evaluator; a correction the
// user would be asked for is cancelled.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/evaluator.h"
#include "core/str_utils.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  const std::string text = fuzzsupport::Text(Data, Size);
  std::string expr = text;
  EvaluateExpression(expr, 0);
  expr = text;
  EvaluateExpression(expr, 40);
  IsNumberText(text);
  IsExpressionText(text);
  ExprEqualsPrefix(text);
  std::string prepared = text;
  PrepareExpression(prepared);
  ExpressionSyntaxFlags(prepared);
  // Every reader of a field's quantity: a text that is not UTF-8 is never
  // read as a number, whatever its bytes would join into.
  const bool utf8 = InvalidUtf8At(text) == std::string::npos;
  for (TQuantity q : {TQuantity::Force, TQuantity::LineLoad, TQuantity::AreaLoad, TQuantity::Moment,
                      TQuantity::Length, TQuantity::Ratio, TQuantity::Stress}) {
    double v = 0;
    if (TryEvaluateQuantity(text, q, v) && !utf8) std::abort();
    QuantityProblem(text, q);
  }
  double v = 0;
  if (TryEvaluateLength(text, TLengthUnit::Millimetres, v) && !utf8) std::abort();
  if (TryEvaluateLoadText(text, v) && !utf8) std::abort();
  return 0;
}
