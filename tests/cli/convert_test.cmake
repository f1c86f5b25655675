# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Runs tavimo-convert (PROGRAM, under EMULATOR when set) on a table of
# arguments and standard inputs, and compares its exit status, standard
# output and standard error with the expected ones. WORK is a scratch
# directory, VERSION the project's version; with CRLF set the program ends
# its lines in "\r\n", as on Windows. With NODE_STDIO set the program is
# WebAssembly under node, whose standard streams are not the host's own:
# they decode their bytes as UTF-8, cut long lines and do not report a
# closed stream, so the cases marked HOST_STDIO are left out there.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures 0)
set(cases 0)

# expect(NAME ARGS ... [INPUT text] [STATUS n] [OUT text | OUT_MATCHES regex]
#        [ERR text | ERR_MATCHES regex]); OUT and ERR default to nothing.
# With SHELL script in place of ARGS, sh runs the script in WORK with the
# program (and its emulator) as "$@" and INPUT as its standard input.
function(expect name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "HOST_STDIO" "INPUT;STATUS;OUT;OUT_MATCHES;ERR;ERR_MATCHES;SHELL" "ARGS")
  if(arg_HOST_STDIO AND NODE_STDIO)
    return()
  endif()
  math(EXPR count "${cases} + 1")
  set(cases ${count} PARENT_SCOPE)
  if(NOT DEFINED arg_STATUS)
    set(arg_STATUS 0)
  endif()
  foreach(stream OUT ERR)
    if(NOT DEFINED arg_${stream})
      set(arg_${stream} "")
    endif()
  endforeach()
  file(WRITE ${WORK}/${name}.in "${arg_INPUT}")
  # Into files, not pipes: under wine, execute_process would wait for the
  # helper processes that hold a pipe a while. The exact comparisons are of
  # the bytes, since reading text turns "\r\n" into "\n".
  set(files INPUT_FILE ${WORK}/${name}.in OUTPUT_FILE ${WORK}/${name}.out ERROR_FILE ${WORK}/${name}.err)
  if(DEFINED arg_SHELL)
    # Not through a list: a script's ";" and "[" would split or join it.
    execute_process(COMMAND sh -c "${arg_SHELL}" sh ${EMULATOR} ${PROGRAM} ${files} WORKING_DIRECTORY ${WORK}
                    RESULT_VARIABLE status)
    set(arg_ARGS "(sh: ${arg_SHELL})")
  else()
    execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arg_ARGS} ${files} RESULT_VARIABLE status)
    # tavimo-convert never ends with status 1, and never silently: under an
    # emulator that is a start that failed (wine, now and then, on a busy
    # machine), and the case runs once more.
    file(SIZE ${WORK}/${name}.out out_size)
    file(SIZE ${WORK}/${name}.err err_size)
    if(EMULATOR AND status EQUAL 1 AND out_size EQUAL 0 AND err_size EQUAL 0)
      message(STATUS "${name}: the emulator ended with status 1 and no output; run again")
      execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arg_ARGS} ${files} RESULT_VARIABLE status)
    endif()
  endif()
  file(READ ${WORK}/${name}.out out)
  file(READ ${WORK}/${name}.err err)
  file(READ ${WORK}/${name}.out out_bytes HEX)
  file(READ ${WORK}/${name}.err err_bytes HEX)
  foreach(stream OUT ERR)
    if(CRLF)
      string(REPLACE "\n" "\r\n" arg_${stream} "${arg_${stream}}")
    endif()
    string(HEX "${arg_${stream}}" ${stream}_bytes)
  endforeach()
  set(problems "")
  if(NOT status STREQUAL "${arg_STATUS}")
    string(APPEND problems "  exit status ${status}, expected ${arg_STATUS}\n")
  endif()
  if(DEFINED arg_OUT_MATCHES)
    if(NOT out MATCHES "${arg_OUT_MATCHES}")
      string(APPEND problems "  standard output does not match \"${arg_OUT_MATCHES}\"\n")
    endif()
  elseif(NOT out_bytes STREQUAL OUT_bytes)
    string(APPEND problems "  standard output, expected:\n[${arg_OUT}]\n")
  endif()
  if(DEFINED arg_ERR_MATCHES)
    if(NOT err MATCHES "${arg_ERR_MATCHES}")
      string(APPEND problems "  standard error does not match \"${arg_ERR_MATCHES}\"\n")
    endif()
  elseif(NOT err_bytes STREQUAL ERR_bytes)
    string(APPEND problems "  standard error, expected:\n[${arg_ERR}]\n")
  endif()
  if(problems)
    message("FAILED ${name}: tavimo-convert ${arg_ARGS}\n${problems}  standard output:\n[${out}]\n"
            "  standard error:\n[${err}]")
    math(EXPR count "${failures} + 1")
    set(failures ${count} PARENT_SCOPE)
  endif()
endfunction()

set(one_inch "mil: 1000.000\nµm: 25400\ninch: 1\nmm: 25.4000000\n")
set(help_line "; try \"tavimo-convert --help\"\r?\n$")
set(usage_line "; usage: tavimo-convert \\[OPTION\\]\\.\\.\\. \\[VALUE \\| -\\] UNIT\r?\n$")
set(units "\\(in, inch, mm, mil, um, µm\\)")

# --- one value from the command line -------------------------------------
expect(one_inch ARGS 1 in OUT "${one_inch}")
expect(options_after_the_operands ARGS 1 in --strict OUT "${one_inch}")
expect(negative_value_is_no_option ARGS -2.5 mil
       OUT "mil: -2.5\nµm: -64\ninch: -0.0025000\nmm: -0.0635000\n")
expect(double_dash_ends_the_options ARGS --strict -- --unit in STATUS 65
       ERR "tavimo-convert: \"--unit\" is not a number: character 2 (\"-\") does not fit\n")
expect(comma_is_a_decimal_point ARGS 1,5 mm OUT "mil: 59.055\nµm: 1500\ninch: 0.0590551\nmm: 1,5\n")
expect(longer_than_a_field ARGS 123456789.123456789 mm
       OUT "mil: 4860503508.798\nµm: 123456789123\ninch: 4860503.5087975\nmm: 123456789.123456789\n")
expect(exponent_form ARGS 1e40 inch OUT "mil:  1.0E+0043\nµm:  2.5E+0044\ninch: 1e40\nmm:  2.5E+0041\n")
expect(infinity ARGS -1e5120 IN OUT "mil: -Inf\nµm: -Inf\ninch: -1e5120\nmm: -Inf\n")
expect(only_one_unit ARGS --unit mm 1 in OUT "25.4000000\n")
expect(only_one_unit_with_equals ARGS 1 in --unit=µm OUT "25400\n")
expect(only_the_source ARGS --unit=in 12-3 in OUT "12-3\n"
       ERR "tavimo-convert: warning: \"12-3\" is not a number: character 3 (\"-\") does not fit; converted as read up to there\n")
expect(all_after_unit_prints_all ARGS --unit mm --all 1 in OUT "${one_inch}")
# Unit names in any case, the micro sign, the Greek mu and its capital.
expect(unit_INCH ARGS --unit Mm 2.54 INCH OUT "64.5160000\n")
expect(unit_Mil ARGS --unit UM 1 Mil OUT "25\n")
expect(unit_micro_sign ARGS --unit in 25400 µm OUT "1.0000000\n")
expect(unit_greek_mu ARGS --unit in 25400 μm OUT "1.0000000\n")
expect(unit_capital_mu ARGS --unit in 25400 ΜM OUT "1.0000000\n")
expect(unit_uM ARGS --unit mil 25.4 uM OUT "1.000\n")

# --- errors: the exit status and the one line on standard error --------------
expect(overflow_while_reading ARGS 1e4933 in STATUS 2 ERR "tavimo-convert: Gleitkommaüberlauf.\n")
expect(overflow_while_converting ARGS 1e4930 mm STATUS 2 ERR "tavimo-convert: Gleitkommaüberlauf.\n")
expect(overflow_of_another_unit ARGS --unit in 1e4930 mm STATUS 2 ERR "tavimo-convert: Gleitkommaüberlauf.\n")
expect(unknown_unit ARGS 1 cm STATUS 64 ERR_MATCHES "^tavimo-convert: unknown unit \"cm\" ${units}${help_line}")
expect(unknown_unit_of_option ARGS --unit=inches 1 in STATUS 64
       ERR_MATCHES "^tavimo-convert: unknown unit \"inches\" ${units}${help_line}")
expect(unit_option_without_unit ARGS 1 in --unit STATUS 64
       ERR_MATCHES "^tavimo-convert: option \"--unit\" needs a unit${help_line}")
expect(unknown_option ARGS --precise 1 in STATUS 64
       ERR_MATCHES "^tavimo-convert: unknown option \"--precise\"${help_line}")
expect(option_with_a_value ARGS --strict=yes 1 in STATUS 64
       ERR_MATCHES "^tavimo-convert: option \"--strict\" takes no value${help_line}")
expect(no_unit STATUS 64 ERR_MATCHES "^tavimo-convert: no unit given${usage_line}")
expect(too_many_arguments ARGS 1 2 in STATUS 64
       ERR_MATCHES "^tavimo-convert: too many arguments \\(\"in\"\\)${usage_line}")
expect(not_a_number_converts_with_a_warning ARGS 1.5e in
       OUT "mil: 1500.000\nµm: 38100\ninch: 1.5e\nmm: 38.1000000\n"
       ERR "tavimo-convert: warning: \"1.5e\" is not a number: character 5 (the end) does not fit; converted as read up to there\n")
expect(not_a_number_names_the_character ARGS 5µm mil
       OUT "mil: 5µm\nµm: 127\ninch: 0.0050000\nmm: 0.1270000\n"
       ERR "tavimo-convert: warning: \"5µm\" is not a number: character 2 (\"µ\") does not fit; converted as read up to there\n")
expect(not_a_number_under_strict ARGS --strict 12-3 in STATUS 65
       ERR "tavimo-convert: \"12-3\" is not a number: character 3 (\"-\") does not fit\n")
expect(a_number_under_strict ARGS --strict +.E-3 in OUT "mil: 0.000\nµm: 0\ninch: +.E-3\nmm: 0.0000000\n")

# --- standard input, one value per line -------------------------------------
string(CONCAT blocks "mil: 39.370\nµm: 1000\ninch: 0.0393701\nmm: 1\n\n"
                    "mil: 1000.000\nµm: 25400\ninch: 1.0000000\nmm: 25.4\n\n"
                    "mil: -0.000\nµm: -0\ninch: -0.0000000\nmm: -0\n")
expect(lines_of_standard_input ARGS mm INPUT "1\n25.4\n-0\n" OUT "${blocks}")
expect(dash_reads_standard_input ARGS --unit in - mm INPUT "1\r\n2\n3"
       OUT "0.0393701\n0.0787402\n0.1181102\n")
expect(empty_standard_input ARGS mil INPUT "")
string(CONCAT two_warnings
       "tavimo-convert: line 2: warning: \"\" is not a number: character 1 (the end) does not fit; "
       "converted as read up to there\n"
       "tavimo-convert: line 3: warning: \"0,0254x\" is not a number: character 7 (\"x\") does not fit; "
       "converted as read up to there\n")
expect(warning_names_the_line ARGS --unit mil mm INPUT "1\n\n0,0254x\n"
       OUT "39.370\n0.000\n1.000\n"
       ERR "${two_warnings}")
expect(overflow_stops_the_input ARGS in INPUT "1\n1e4933\n2\n" STATUS 2 OUT "${one_inch}"
       ERR "tavimo-convert: line 2: Gleitkommaüberlauf.\n")
expect(strict_stops_the_input ARGS --strict --unit mm in INPUT "1\n1x\n2\n" STATUS 65 OUT "25.4000000\n"
       ERR "tavimo-convert: line 2: \"1x\" is not a number: character 2 (\"x\") does not fit\n")
# A line ends in LF, CR LF or a CR alone; the LF of a CR LF may come later.
expect(line_ends ARGS --unit mm in INPUT "1\r2\r\r\n3\n\r4\r\n5"
       OUT "25.4000000\n50.8000000\n0.0000000\n76.2000000\n0.0000000\n101.6000000\n127.0000000\n"
       ERR_MATCHES "^tavimo-convert: line 3: warning: [^\n]*\ntavimo-convert: line 5: warning: [^\n]*\n$")
expect(line_ending_in_cr ARGS --unit mm in INPUT "1\r2\r" OUT "25.4000000\n50.8000000\n")

# --- what a message quotes: one line, escaped and cut ------------------------
# The quoted text keeps 57 characters of the line, whole characters and
# escapes, and "..." follows it.
string(REPEAT "µ" 56 kept)
string(REPEAT "µ" 100000 long_rest)
expect(long_line_is_cut HOST_STDIO ARGS --unit in in INPUT "1${long_rest}\n" OUT "1${long_rest}\n"
       ERR "tavimo-convert: line 1: warning: \"1${kept}\"... is not a number: character 2 (\"µ\") does not fit; converted as read up to there\n")
string(REPEAT "\t" 40 tabs)
string(REPEAT "\\t" 28 kept)
expect(cut_between_escapes ARGS --unit mm in INPUT "1${tabs}\n" OUT "25.4000000\n"
       ERR "tavimo-convert: line 1: warning: \"1${kept}\"... is not a number: character 2 (\"\\t\") does not fit; converted as read up to there\n")
# Control characters (C1 too), the quote, the backslash and a byte that is
# no UTF-8.
expect(escapes HOST_STDIO SHELL "printf '1\\377\\t\\033[1m\"\\\\\\302\\233\\n' | \"$@\" --unit mm in"
       OUT_MATCHES "^25.4000000\r?\n$"
       ERR "tavimo-convert: line 1: warning: \"1\\xFF\\t\\e[1m\\\"\\\\\\xC2\\x9B\" is not a number: character 2 (\"\\xFF\") does not fit; converted as read up to there\n")
expect(escaped_argument ARGS 1 "c\tm" STATUS 64 ERR_MATCHES "^tavimo-convert: unknown unit \"c\\\\tm\" ${units}${help_line}")

# --- standard input or output that fails ---------------------------------------
set(cannot_read "tavimo-convert: standard input cannot be read\n")
expect(input_is_a_directory SHELL "\"$@\" in < ." STATUS 74 ERR "${cannot_read}")
expect(input_closed HOST_STDIO SHELL "\"$@\" in <&-" STATUS 74 ERR "${cannot_read}")
expect(input_open_for_writing SHELL "\"$@\" in 0>>input_open_for_writing.written" STATUS 74 ERR "${cannot_read}")
# With SIGPIPE ignored the first failed write ends the run: the overflow on
# the last line is never reached.
string(REPEAT "1\n" 200000 many_lines)
expect(output_closed_early HOST_STDIO INPUT "${many_lines}1e4933\n"
       SHELL "trap '' PIPE; { \"$@\" in; echo $? > output_closed_early.status; } | head -n 1; exit $(cat output_closed_early.status)"
       STATUS 74 OUT "mil: 1000.000\n" ERR "tavimo-convert: standard output cannot be written\n")

# --- help and version -------------------------------------------------------------
expect(version ARGS --version OUT "tavimo-convert (Tavimo) ${VERSION}\n")
expect(help ARGS 1 cm --help
       OUT_MATCHES "^Usage: tavimo-convert \\[OPTION\\]\\.\\.\\. VALUE UNIT\r?\n.*ends in LF, CR LF[ \r\n]+or a CR alone.*limit of 15[ \r\n]+characters does not apply.*--strict.*Exit status:.* 74 standard input cannot be read")

message(STATUS "${cases} cases, ${failures} failed")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${cases} cases failed")
endif()
