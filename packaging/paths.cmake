# Writing the launcher and the desktop entry with the paths they start: at configure time for the
# build tree, at install time for the prefix being installed to. Included by CMakeLists.txt here
# and by the install step, which runs in CMake's script mode.

# Sets `out` to `text` quoted for POSIX sh as one word.
function(bloomscout_shell_quote out text)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${out} "'${text}'" PARENT_SCOPE)
endfunction()

# Sets `out` to `path` as one argument of a desktop entry's Exec key: quoted when it holds a
# character the key reserves, then escaped as the key's string value.
function(bloomscout_desktop_exec_argument out path)
  string(REPLACE "%" "%%" path "${path}")
  if(NOT path MATCHES "^[A-Za-z0-9/._+,=:@%-]+$")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" path "${path}")
    string(REPLACE "\\" "\\\\" path "${path}")
    set(path "\"${path}\"")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Writes the launcher `output` from its template in `source_dir`, starting `program` on a copy of
# `data`.
function(bloomscout_write_launcher source_dir output program data)
  bloomscout_shell_quote(BLOOMSCOUT_LAUNCH_PROGRAM "${program}")
  bloomscout_shell_quote(BLOOMSCOUT_LAUNCH_DATA "${data}")
  configure_file("${source_dir}/bloomscout-launch.in" "${output}" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
endfunction()

# The full path of install directory `dir` (absolute, or relative to the prefix).
function(bloomscout_full_install_dir out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# Install step: writes the launcher and the desktop entry for CMAKE_INSTALL_PREFIX into a work
# folder of their own, so installs to different prefixes never share a file, and installs them.
function(bloomscout_install_launcher)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "SOURCE_DIR;WORK_DIR;BINDIR;DATADIR;APP_ID" "")
  bloomscout_full_install_dir(bindir "${arg_BINDIR}")
  bloomscout_full_install_dir(datadir "${arg_DATADIR}")
  string(MD5 key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
  set(work "${arg_WORK_DIR}/${key}")

  bloomscout_write_launcher("${arg_SOURCE_DIR}" "${work}/bloomscout-launch"
                            "${bindir}/bloomscout" "${datadir}/bloomscout/fixedbsk.txt")
  set(BLOOMSCOUT_APP_ID "${arg_APP_ID}")
  bloomscout_desktop_exec_argument(BLOOMSCOUT_DESKTOP_EXEC "${bindir}/bloomscout-launch")
  configure_file("${arg_SOURCE_DIR}/bloomscout.desktop.in" "${work}/${arg_APP_ID}.desktop" @ONLY)

  file(INSTALL DESTINATION "${bindir}" TYPE PROGRAM FILES "${work}/bloomscout-launch")
  file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE
       FILES "${work}/${arg_APP_ID}.desktop")
endfunction()
