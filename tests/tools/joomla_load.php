<?php
// Parses a language file as Joomla 5 does before it turns escaped quotes into
// plain ones: the strings in the order Joomla keeps them, or null when Joomla
// refuses the file, with $line the line PHP names in its warning (0 when it
// names none).
function joomla_load(string $path, ?int &$line = 0): ?array {
    $line = 0;
    set_error_handler(static function ($errno, $message) {
        throw new \Exception($message);
    }, E_WARNING);
    try {
        $strings = parse_ini_file($path, false, INI_SCANNER_RAW);
    } catch (\Exception $e) {
        $line = preg_match('/ on line (\d+)/', $e->getMessage(), $m) ? (int)$m[1] : 0;
        return null;
    } finally {
        restore_error_handler();
    }
    return is_array($strings) && count($strings) > 0 ? $strings : null;
}
