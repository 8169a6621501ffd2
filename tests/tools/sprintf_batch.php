<?php
// Runs sprintf on many formats. Each input line is "COUNT<TAB>HEX": the format
// in hexadecimal and how many integer arguments to pass. Each output line is
// "OK", "COUNT N" (ArgumentCountError: N arguments required, the format
// included) or "VALUE message" (ValueError).
while (($line = fgets(STDIN)) !== false) {
    [$count, $hex] = explode("\t", rtrim($line, "\n"));
    $format = hex2bin($hex);
    try {
        sprintf($format, ...array_fill(0, (int)$count, 1));
        echo "OK\n";
    } catch (\ArgumentCountError $e) {
        echo 'COUNT ', (int)$e->getMessage(), "\n";
    } catch (\ValueError $e) {
        echo 'VALUE ', $e->getMessage(), "\n";
    }
}
