// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "convert_command.h"

#include <optional>
#include <vector>

#include "number_text_place.h"
#include "quoted_text.h"
#include "tavimo/field_conversion.h"
#include "tavimo/math_error.h"
#include "unit_name.h"

using tavimo::LengthUnit;

namespace {

constexpr std::string_view kProgram = "tavimo-convert";
constexpr std::string_view kUsage = "usage: tavimo-convert [OPTION]... [VALUE | -] UNIT";

// The micro sign is spelled as its two UTF-8 bytes, so the text does not depend on the compiler's
// character set. The "m" after "\xB5" is no hex digit and so ends the escape; a letter from a to f
// there would be read as part of it.
constexpr std::string_view kHelp =
    "Usage: tavimo-convert [OPTION]... VALUE UNIT\n"
    "  or:  tavimo-convert [OPTION]... [-] UNIT\n"
    "Converts a length as Tavimo's main window does when VALUE is typed into the\n"
    "field of UNIT: prints the four fields, one line each in the window's order\n"
    "(mil, \xC2\xB5m, inch, mm), the line of UNIT with VALUE as given. Without VALUE,\n"
    "or with \"-\", reads one value per line from standard input and prints one\n"
    "result for each, the blocks apart by an empty line. A line ends in LF, CR LF\n"
    "or a CR alone, as a paste into a field ends its first line; the last line\n"
    "needs no line end.\n"
    "\n"
    "UNIT is in or inch, mm, mil, um or \xC2\xB5m, in any case.\n"
    "VALUE is read with the fields' own parser: blanks, a sign, digits with \".\" or\n"
    "\",\" as the decimal point, an exponent (\"1.5e3\"). A text that stops being a\n"
    "number is converted as read up to there, as a field converts it, with a\n"
    "warning. The fields' limit of 15 characters does not apply here. The results\n"
    "are the window's, in 80-bit extended arithmetic: 7 decimals for inch and mm,\n"
    "3 for mil, 0 for \xC2\xB5m.\n"
    "\n"
    "Options:\n"
    "  --unit=U, --unit U  print only the text of unit U, without its name\n"
    "  --all               print all four units (the default)\n"
    "  --strict            a VALUE that is not a number throughout is an error\n"
    "  --help              print this help and exit\n"
    "  --version           print the version and exit\n"
    "  --                  the arguments after it are no options\n"
    "A VALUE starting with \"-\" such as -1.5 is a value, not an option.\n"
    "\n"
    "Exit status: 0 converted (a warning included), 2 floating-point overflow\n"
    "(nothing is printed for that value), 64 a wrong option or unit, 65 not a\n"
    "number under --strict, 74 standard input cannot be read or standard output\n"
    "cannot be written. Standard input is read up to the first line that fails.\n";

// What parse() gathers for run(). The operands keep their order and are views into the caller's
// argument strings, which must outlive this struct.
struct Options {
  // Empty means all four units. --unit sets it and --all clears it, so the later of the two wins:
  // "--unit=mm --all" prints four lines, "--all --unit=mm" one text.
  std::optional<LengthUnit> only;  // --unit
  bool strict = false;
  std::vector<std::string_view> operands;
};

// One run of the program: run() parses the arguments and converts, then finish() flushes. Both
// report output trouble through outputFailed_, so an object serves for a single run.
class Command {
 public:
  explicit Command(const CommandStreams& streams) : streams_(streams) {}

  int run(std::span<const std::string> arguments);
  // Hands on all output; false when it could not be written.
  bool finish() { return !outputFailed_ && outputWorks(streams_.finish()); }

 private:
  int usageError(std::string_view problem, bool showUsage);
  int unknownUnit(std::string_view name) {
    return usageError("unknown unit " + QuotedText(name) + " (" + std::string(kUnitNames) + ")", false);
  }
  // Returns an exit status when the program is to end here, after an error, --help or --version;
  // an empty result means that options is filled and the conversion can go on.
  std::optional<int> parse(std::span<const std::string> arguments, Options& options);
  // Converts one value and prints its result; a status other than
  // kExitConverted when it failed.
  // before goes ahead of the result on standard output.
  int convert(const Options& options, LengthUnit source, std::string_view value, std::size_t line,
              std::string_view before = {});
  // Line numbers count from 1; 0 stands for a message that belongs to no input line and leaves the
  // "line N: " part out.
  void error(std::size_t line, bool warning, std::string_view message);
  // Writes to standard output; false when that failed, now or before.
  bool write(std::string_view text) { return !outputFailed_ && outputWorks(streams_.out(text)); }
  // Says so the first time writing failed.
  bool outputWorks(bool written);

  // Held by reference: the streams must outlive the command.
  const CommandStreams& streams_;
  // Once set it stays set: write() and finish() then no longer touch the stream, which also keeps
  // the message from being repeated.
  bool outputFailed_ = false;
};

int Command::usageError(std::string_view problem, bool showUsage) {
  std::string message(kProgram);
  message.append(": ").append(problem).append("; ");
  if (showUsage) {
    message.append(kUsage);
  } else {
    message.append("try \"tavimo-convert --help\"");
  }
  message.push_back('\n');
  streams_.err(message);
  return kExitUsage;
}

std::optional<int> Command::parse(std::span<const std::string> arguments, Options& options) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Only "--" starts an option, so that "-1" and "-" stay values.
    if (optionsEnded || !argument.starts_with("--")) {
      options.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    // Without "=", equals is npos and substr takes the whole argument. "--unit=mm" gives the name
    // "--unit" and the value "mm"; "--unit=" gives an empty value, which is not the same as none.
    const std::string_view name = argument.substr(0, equals);
    const std::optional<std::string_view> value =
        equals == std::string_view::npos ? std::nullopt : std::optional(argument.substr(equals + 1));
    if (name == "--unit") {
      std::string_view unitName;
      if (value) {
        unitName = *value;
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken whatever it looks like, even "--all", and the increment keeps
        // the loop from reading it again as an option or operand.
        unitName = arguments[++i];
      } else {
        return usageError("option \"--unit\" needs a unit", false);
      }
      options.only = UnitFromName(unitName);
      if (!options.only) {
        return unknownUnit(unitName);
      }
      continue;
    }
    if (name != "--all" && name != "--strict" && name != "--help" && name != "--version") {
      return usageError("unknown option " + QuotedText(argument), false);
    }
    // Checked after the name, so "--all=1" is told that it takes no value, while a misspelt name
    // with a value is reported as unknown.
    if (value) return usageError("option " + QuotedText(name) + " takes no value", false);
    if (name == "--all") options.only.reset();
    if (name == "--strict") options.strict = true;
    if (name == "--help") {
      // Acts at once: an error in an earlier argument has already returned, and later arguments
      // are not looked at.
      return write(kHelp) ? kExitConverted : kExitInputOutput;
    }
    if (name == "--version") {
      return write(std::string(kProgram) + " (Tavimo) " TAVIMO_VERSION "\n") ? kExitConverted : kExitInputOutput;
    }
  }
  return std::nullopt;
}

void Command::error(std::size_t line, bool warning, std::string_view message) {
  std::string text(kProgram);
  text.append(": ");
  if (line > 0) text.append("line ").append(std::to_string(line)).append(": ");
  if (warning) text.append("warning: ");
  text.append(message).push_back('\n');
  streams_.err(text);
}

// The message goes to the error stream through error(), not through write(), so a failed output
// cannot lead back here. Callers come here only while outputFailed_ is still false.
bool Command::outputWorks(bool written) {
  if (!written) {
    error(0, false, "standard output cannot be written");
    outputFailed_ = true;
  }
  return written;
}

// The conversion and the strict check both come before the first write, so a value that fails
// either leaves nothing on standard output, not even the separating line in before.
int Command::convert(const Options& options, LengthUnit source, std::string_view value, std::size_t line,
                     std::string_view before) {
  tavimo::FieldConversion conversion;
  try {
    conversion = tavimo::ConvertFieldText(source, value);
  } catch (const tavimo::EMathError& failure) {
    error(line, false, std::string(failure.what()) + ".");  // as the window's error box shows it
    return kExitOverflow;
  }
  // Position 0 means that the whole text was read as a number; any other is where it stopped
  // fitting, which PlaceOfNumberTextPosition turns into a character to name in the message.
  if (conversion.errorPosition != 0) {
    const TextPlace place = PlaceOfNumberTextPosition(value, conversion.errorPosition);
    std::string message = QuotedText(value);
    message.append(" is not a number: character ").append(std::to_string(place.character)).append(" (");
    message.append(place.text.empty() ? std::string("the end") : QuotedText(place.text)).append(") does not fit");
    if (options.strict) {
      error(line, false, message);
      return kExitNotANumber;
    }
    error(line, true, message + "; converted as read up to there");
  }
  // The source's text, which may be a long line, is written from where it
  // is, not copied into the result; once a write fails, the later ones write
  // nothing.
  std::string result(before);
  // For the source unit, what has gathered so far is written first to keep the order. With inch as
  // source and all units wanted, the writes are: the mil and µm lines plus "inch: ", then the
  // value as given, then the line end and the mm line.
  const auto append = [&](LengthUnit unit) {
    if (unit != source) {
      result.append(conversion.text(unit));
      return;
    }
    write(result);
    write(conversion.text(unit));
    result.clear();
  };
  if (options.only) {
    append(*options.only);
    result.push_back('\n');
  } else {
    for (LengthUnit unit : kWindowOrder) {
      result.append(LabelOf(unit)).append(": ");
      append(unit);
      result.push_back('\n');
    }
  }
  write(result);
  // The single writes above are not checked one by one, since outputFailed_ remembers a failure of
  // any of them.
  return outputFailed_ ? kExitInputOutput : kExitConverted;
}

int Command::run(std::span<const std::string> arguments) {
  Options options;
  // Tests whether there is a status, not its value: --help ends the run with success.
  if (const std::optional<int> status = parse(arguments, options)) return *status;
  if (options.operands.empty()) return usageError("no unit given", true);
  if (options.operands.size() > 2) {
    return usageError("too many arguments (" + QuotedText(options.operands[2]) + ")", true);
  }
  // The unit is the last operand: "25.4 inch" has a value before it, while "inch" alone or "-
  // inch" reads standard input.
  const std::string_view unitName = options.operands.back();
  const std::optional<LengthUnit> source = UnitFromName(unitName);
  if (!source) {
    return unknownUnit(unitName);
  }
  if (options.operands.size() == 2 && options.operands[0] != "-") {
    return convert(options, *source, options.operands[0], 0);
  }
  std::string line;
  for (std::size_t number = 1; streams_.readLine(line); ++number) {
    // The blocks of --all apart by an empty line.
    const std::string_view before = number > 1 && !options.only ? "\n" : "";
    if (const int status = convert(options, *source, line, number, before); status != kExitConverted) return status;
    if (!outputWorks(streams_.resultDone())) return kExitInputOutput;
  }
  // readLine gives false both at the end of the input and on a failed read; only this call tells
  // them apart.
  if (streams_.inputFailed()) {
    error(0, false, "standard input cannot be read");
    return kExitInputOutput;
  }
  return kExitConverted;
}

}  // namespace

// finish() runs whatever the status is, and a failure to deliver the output takes the place of
// that status, even of an earlier error.
int RunConvertCommand(std::span<const std::string> arguments, const CommandStreams& streams) {
  Command command(streams);
  const int status = command.run(arguments);
  return command.finish() ? status : kExitInputOutput;
}
