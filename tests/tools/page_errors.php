<?php
// Which strings of a translated file stop a page on PHP 8. Each input line is
// "ENGLISH<TAB>TRANSLATED" (two file paths). For each translated file Joomla
// refuses, the output is "TRANSLATED<TAB>" and nothing else for it; otherwise
// one line "TRANSLATED<TAB>KEY" for each string whose sprintf throws when the
// page calls it as Joomla 5 does:
// - a member of a plural family goes through Text::plural(STEM, $n, ...), which
//   calls sprintf on the form it picks with $n first, then its other
//   arguments: as many in all as the most any English member needs, at least
//   one. A family is a stem with forms STEM_SUFFIX in the English (SUFFIX
//   digits, ZERO, ONE, TWO, FEW, MANY, OTHER or MORE) where the stem takes an
//   argument, or with two forms or more; its members are the stem and every
//   STEM_SUFFIX of the translation, whether the English has it or not;
// - any other string with an English gets the arguments its English needs:
//   the fewest with which sprintf accepts the English (none when no count up
//   to 20 does: no format).
require __DIR__ . '/joomla_load.php';

function joomla_strings(string $path): ?array {
    $strings = joomla_load($path);
    return $strings === null ? null : str_replace('\"', '"', $strings);
}

function throws(string $format, int $count): bool {
    try {
        sprintf($format, ...array_fill(0, $count, 1));
        return false;
    } catch (\ArgumentCountError | \ValueError $e) {
        return true;
    }
}

// What Text::plural does with the form it picked: sprintf with the count first.
function plural_throws(string $form, int $count): bool {
    $n = 2;
    $others = array_fill(0, $count - 1, 'x');
    try {
        call_user_func_array('sprintf', [$form, $n, ...$others]);
        return false;
    } catch (\ArgumentCountError | \ValueError $e) {
        return true;
    }
}

function needed(string $english): ?int {
    for ($n = 0; $n <= 20; ++$n) {
        if (!throws($english, $n)) {
            return $n;
        }
    }
    return null;
}

function plural_stem(string $key): ?string {
    return preg_match('/^(.+)_([0-9]+|ZERO|ONE|TWO|FEW|MANY|OTHER|MORE)$/', $key, $m) ? $m[1] : null;
}

// The arguments each family's members get, by stem.
function families(array $english): array {
    $forms = [];
    foreach (array_keys($english) as $key) {
        $stem = plural_stem((string)$key);
        if ($stem !== null) {
            $forms[$stem][] = (string)$key;
        }
    }
    $families = [];
    foreach ($forms as $stem => $keys) {
        $stemNeeds = isset($english[$stem]) && is_string($english[$stem]) ? (needed($english[$stem]) ?? 0) : 0;
        if (count($keys) < 2 && $stemNeeds === 0) {
            continue;
        }
        $most = max(1, $stemNeeds);
        foreach ($keys as $key) {
            $most = max($most, is_string($english[$key]) ? (needed($english[$key]) ?? 0) : 0);
        }
        $families[$stem] = $most;
    }
    return $families;
}

while (($line = fgets(STDIN)) !== false) {
    [$englishPath, $translatedPath] = explode("\t", rtrim($line, "\n"));
    $translated = joomla_strings($translatedPath);
    if ($translated === null) {
        echo "$translatedPath\t\n";
        continue;
    }
    $english = joomla_strings($englishPath) ?? [];
    $families = families($english);
    foreach ($translated as $key => $value) {
        $key = (string)$key;
        if (!is_string($value)) {
            continue;
        }
        $stem = isset($families[$key]) ? $key : plural_stem($key);
        if ($stem !== null && isset($families[$stem])) {
            if (plural_throws($value, $families[$stem])) {
                echo "$translatedPath\t$key\n";
            }
            continue;
        }
        if (!isset($english[$key]) || !is_string($english[$key])) {
            continue;
        }
        $needed = needed($english[$key]);
        if ($needed !== null && throws($value, $needed)) {
            echo "$translatedPath\t$key\n";
        }
    }
}
