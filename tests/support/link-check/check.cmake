# cmake -DKW_CMAKE_DIR=<cmake/> -DWORK=<folder> -DCXX=<compiler> [-DOPTIONS=<cmake options>] -P check.cmake
# Builds the fixture beside this file with the project's link rules: the library that links what it uses
# builds, the one that does not is refused at its link.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK}
                        -DCMAKE_CXX_COMPILER=${CXX} -DKW_CMAKE_DIR=${KW_CMAKE_DIR} ${OPTIONS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fixture does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target linked_user
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a library that links what it uses does not build:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target unlinked_user
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "a library that uses a symbol of a library it does not link was built")
endif()
if(NOT out MATCHES "provided")
  message(FATAL_ERROR "the link failed for another reason than the missing symbol:\n${out}")
endif()
message(STATUS "refused as it should be")
