# Starts a copy of PROBE named NAME, in a folder of its own (FOLDER), through the build's emulator
# (EMULATOR, its words joined by "|", if any), and checks that both titles it prints are TITLE.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(COPY_FILE "${PROBE}" "${FOLDER}/${NAME}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} "${FOLDER}/${NAME}" OUTPUT_VARIABLE printed
                RESULT_VARIABLE result)
string(REPLACE "\r" "" printed "${printed}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME} ended with ${result}, having printed:\n${printed}")
endif()
if(NOT printed STREQUAL "${TITLE}\n${TITLE}\n")
  message(FATAL_ERROR "${NAME} gave the application and its reports the titles\n${printed}"
                      "and not \"${TITLE}\" to both")
endif()
