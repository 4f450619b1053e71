# Packs the build as a Debian package into a fresh folder, for the packaging tests.
#   cmake -DCPACK=... -DBUILD=... -DOUT=... -P BuildDeb.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${OUT}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${result}")
endif()
