# SPDX-License-Identifier: GPL-2.0-or-later
# cmake -DINPUT=FILE -DOUTPUT=FILE -P windows_text.cmake: a copy with CR LF line ends.
file(READ ${INPUT} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
