# Writes the pizza(6) manual page from the program's own --help, so the page
# never falls behind the options.
#   cmake -DPIZZA=path/to/pizza -DVERSION=1.0.0 -DOUT=pizza.6 -P tools/manpage.cmake
execute_process(COMMAND ${PIZZA} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pizza --help failed (${rc})")
endif()

# troff reads a leading dot or quote as a request and a backslash as an escape.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Lines become a CMake list: their own semicolons are kept aside meanwhile.
string(REPLACE ";" "@SEMICOLON@" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
foreach(line IN LISTS lines)
  string(REPLACE "@SEMICOLON@" ";" line "${line}")
  if(line MATCHES "^  (-[^ ]+( [A-Z:]+)?|\\(no options\\)) +(.*)$")
    set(term "${CMAKE_MATCH_1}")
    roff_escape("${CMAKE_MATCH_3}" what)
    if(term MATCHES "^(-[^ ]+)( (.*))?$")
      roff_escape("${CMAKE_MATCH_1}" flag)
      set(term "\\fB${flag}\\fR")
      if(NOT "${CMAKE_MATCH_3}" STREQUAL "")
        set(term "${term} \\fI${CMAKE_MATCH_3}\\fR")
      endif()
    endif()
    string(APPEND options ".TP\n${term}\n${what}\n")
  elseif(line MATCHES "^   +(.*)$")
    # A description that goes on over the next line.
    roff_escape("${CMAKE_MATCH_1}" more)
    string(APPEND options "${more}\n")
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "pizza --help lists no options")
endif()

file(WRITE ${OUT} ".TH PIZZA 6 \"\" \"pizza ${VERSION}\" \"Games\"
.SH NAME
pizza \\- Pizza Maker, a pizza\\-cooking game for children
.SH SYNOPSIS
.B pizza
[\\fIoptions\\fR]
.SH DESCRIPTION
A child picks one of four themed pizzas and makes it step by step: the dough,
the sauce, the toppings and the oven. Without options the game opens a window
at its splash scene. F11 switches full screen on and off and Esc leaves it;
no key quits the game, since a child presses keys at random.
.PP
With \\fB\\-\\-headless\\fR it plays without a window or sound device, for tests
and tools, optionally driven by a session script.
.SH OPTIONS
${options}.SH EXIT STATUS
0 when the run ends normally; 1 when a session script's expectation fails;
2 for bad arguments, a script that does not parse, content that does not load,
or no display to open the window on.
.SH FILES
.TP
\\fI$XDG_DATA_HOME/pizza/\\fR (default \\fI~/.local/share/pizza/\\fR)
Preferences, unlocks and analytics.
.TP
\\fI$XDG_CACHE_HOME/pizza/art\\-cache/\\fR (default \\fI~/.cache/pizza/art\\-cache/\\fR)
Pictures drawn at a size, kept to start faster; safe to delete.
.TP
\\fI$XDG_STATE_HOME/pizza/pizza.log\\fR (default \\fI~/.local/state/pizza/pizza.log\\fR)
The log of windowed runs, with the previous one as \\fIpizza.log.1\\fR.
.SH ENVIRONMENT
SDL's own variables apply, e.g. \\fBSDL_VIDEODRIVER\\fR.
")
