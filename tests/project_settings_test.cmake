# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The home page, the maintainer and the screenshot's address that a packager
# sets reach every file that names them: configures SOURCE in OUTPUT with
# values of its own, makes the manual pages and the changelog, and checks
# the metainfo, the manual pages, the copyright file, the changelog and the
# package's fields; none keeps a placeholder.
set(home "https://home.invalid/tavimo")
set(maintainer "Jane Roe <jane.roe@mail.invalid>")
set(address "jane.roe@mail.invalid")
set(screenshot "https://media.invalid/tavimo/window.png")
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${OUTPUT} -DBUILD_TESTING=OFF -DTAVIMO_HOMEPAGE_URL=${home}
                        "-DTAVIMO_MAINTAINER=${maintainer}" -DTAVIMO_SCREENSHOT_URL=${screenshot}
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring with the packager's settings failed:\n${log}")
endif()
if(log MATCHES "placeholder")
  message(FATAL_ERROR "set values are still called placeholders:\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${OUTPUT} --target tavimo_linux_docs
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "making the manual pages and the changelog failed:\n${log}")
endif()
execute_process(COMMAND gzip -dc ${OUTPUT}/packaging/changelog.gz OUTPUT_VARIABLE changelog)

file(READ ${OUTPUT}/packaging/${ID}.metainfo.xml metainfo)
file(READ ${OUTPUT}/packaging/copyright copyright)
file(READ ${OUTPUT}/packaging/tavimo.1 tavimo_page)
file(READ ${OUTPUT}/packaging/tavimo-convert.1 convert_page)
file(READ ${OUTPUT}/CPackConfig.cmake cpack)
set(expected
  metainfo "<url type=\"homepage\">${home}</url>"
  metainfo "<update_contact>${address}</update_contact>"
  metainfo "<image>${screenshot}</image>"
  copyright "\nUpstream-Contact: ${maintainer}\n"
  copyright "\nSource: ${home}\n"
  tavimo_page "\n.UR ${home}\n"
  tavimo_page "\n.MT ${address}\n"
  convert_page "\n.UR ${home}\n"
  convert_page "\n.MT ${address}\n"
  changelog "\n -- ${maintainer}  "
  cpack "set(CPACK_PACKAGE_CONTACT \"${maintainer}\")"
  cpack "set(CPACK_DEBIAN_PACKAGE_HOMEPAGE \"${home}\")")
while(expected)
  list(POP_FRONT expected file text)
  string(FIND "${${file}}" "${text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${file} lacks \"${text}\":\n${${file}}")
  endif()
endwhile()
foreach(file metainfo copyright tavimo_page convert_page changelog)
  if("${${file}}" MATCHES "example\\.org")
    message(FATAL_ERROR "${file} still names example.org:\n${${file}}")
  endif()
endforeach()
