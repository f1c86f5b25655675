# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Compiles the Windows resource script and reads the result back: the icon
# MAINICON, the version resource with its numbers (the project's VERSION),
# texts and language, and the application manifest (MANIFEST_CHECK).
execute_process(COMMAND ${WINDRES} --preprocessor=cpp ${SOURCE} -O res -o ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "windres failed on ${SOURCE}")
endif()
execute_process(COMMAND ${WINDRES} -i ${OUTPUT} -O rc OUTPUT_VARIABLE script RESULT_VARIABLE status)
string(REPLACE "." ", " numbers "${VERSION}")
foreach(expected
    "\"MAINICON\" 14"
    "FILEVERSION ${numbers}"
    "PRODUCTVERSION ${numbers}"
    "BLOCK \"040704E4\""
    "VALUE \"ProductVersion\", \"1.0.0.0\""
    "VALUE \"FileVersion\", \"\""
    "VALUE \"CompanyName\", \"\""
    "VALUE \"Translation\", 0x407, 1252")
  string(FIND "${script}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "compiled resources lack: ${expected}\n${script}")
  endif()
endforeach()
execute_process(COMMAND ${PYTHON} ${MANIFEST_CHECK} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the compiled resources lack the manifest or it is wrong")
endif()
