#pragma once

#include "gps/gps_reader.h"

namespace lumok {

// lumok-cli nmea [FILE|-]: decodes a stream of NMEA bytes (FILE, or standard input for "-" or no argument)
// with ReadSentence and prints a CSV row after each framed sentence: its result code, then the reading.
// lumok-cli nmea --port COMn: --speed BAUD: runs the GPS reader on the port after the port test and prints
// the reading's row once a second, from a consistent copy as the tracking cycle takes it, until interrupted;
// the result column is then empty. A port whose line in Ports.txt names gpsd reads from gpsd.
// lumok-cli nmea --gpsd HOST:PORT does the same with gpsd at that address, without a line in Ports.txt;
// --gpsd HOST:PORT/DEVICE (DEVICE a path such as /dev/ttyACM0) reads that one of gpsd's receivers alone.
// 1 when the file or port cannot be used, 2 for a usage error, else 0.
int RunNmeaCommand(int argc, char** argv);

// The same on the reader's control given, which its holder may watch while the reader runs.
int RunNmeaCommandOn(int argc, char** argv, GpsReaderControl& reader);

}  // namespace lumok
