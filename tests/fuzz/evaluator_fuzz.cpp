// Every numeric input field's text through the evaluator; a correction the
// user would be asked for is cancelled.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/evaluator.h"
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
  return 0;
}
