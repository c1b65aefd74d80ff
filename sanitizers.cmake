# Sanitizer builds (the sanitize and fuzz presets). Included before any
# target, so that every library and program is built the same way.
option(WIN98CD_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(WIN98CD_FUZZ "Build the libFuzzer targets (needs clang), with the same sanitizers" OFF)

if(WIN98CD_SANITIZE OR WIN98CD_FUZZ)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${sanitizers})
  add_link_options(${sanitizers})
endif()
if(WIN98CD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
