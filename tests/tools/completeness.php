<?php
// How far each translated file is from its English, from the strings that
// joomla_parse.php (Joomla 5's own reading) gives for both. Arguments: the
// path of joomla_parse.php; each input line is "ENGLISH<TAB>TRANSLATED". For
// each pair one line "TRANSLATED<TAB>MISSING<TAB>OBSOLETE<TAB>UNCHANGED", or
// "TRANSLATED<TAB>refused" when Joomla refuses the translated file.
// - missing: English keys the translation lacks, a member of a plural family
//   counting as there when the translation has any member of that family;
// - obsolete: translated keys that are neither English keys, nor an English
//   key with a plural suffix, nor a member of a family;
// - unchanged: translations equal to an English of two words or more, a word
//   being two ASCII letters or more.
// A family is a stem with forms STEM_SUFFIX in the English (SUFFIX digits,
// ZERO, ONE, TWO, FEW, MANY, OTHER or MORE) where the stem takes an argument
// in sprintf, or with two forms or more; its members are the stem and every
// STEM_SUFFIX.
$parser = $argv[1];
$pairs = [];
$paths = [];
while (($line = fgets(STDIN)) !== false) {
    $pair = explode("\t", rtrim($line, "\n"));
    $pairs[] = $pair;
    array_push($paths, ...$pair);
}
$command = escapeshellarg(PHP_BINARY) . ' ' . escapeshellarg($parser);
foreach (array_unique($paths) as $path) {
    $command .= ' ' . escapeshellarg($path);
}
$all = json_decode(shell_exec($command . ' 2>/dev/null'), true);
if (count(array_unique($paths)) === 1) {
    $all = [$paths[0] => $all];
}

// Whether sprintf accepts the English only with an argument or more, and with
// some count up to 20 (else it is no format).
function takes_argument(string $english): bool {
    for ($n = 0; $n <= 20; ++$n) {
        try {
            sprintf($english, ...array_fill(0, $n, 1));
            return $n > 0;
        } catch (\ArgumentCountError | \ValueError $e) {
        }
    }
    return false;
}

function plural_stem(string $key): ?string {
    return preg_match('/^(.+)_([0-9]+|ZERO|ONE|TWO|FEW|MANY|OTHER|MORE)$/', $key, $m) ? $m[1] : null;
}

foreach ($pairs as [$englishPath, $translatedPath]) {
    $english = $all[$englishPath] ?? [];
    $translated = $all[$translatedPath] ?? [];
    if (count($translated) === 0) {
        echo "$translatedPath\trefused\n";
        continue;
    }
    $forms = [];
    foreach (array_keys($english) as $key) {
        $stem = plural_stem((string)$key);
        if ($stem !== null) {
            $forms[$stem] = ($forms[$stem] ?? 0) + 1;
        }
    }
    $familyOf = static function (string $key) use ($forms, $english): ?string {
        $isFamily = static fn ($stem) => isset($forms[$stem]) &&
            ($forms[$stem] >= 2 || (isset($english[$stem]) && takes_argument((string)$english[$stem])));
        if ($isFamily($key)) {
            return $key;
        }
        $stem = plural_stem($key);
        return $stem !== null && $isFamily($stem) ? $stem : null;
    };
    $present = [];
    foreach (array_keys($translated) as $key) {
        $stem = $familyOf((string)$key);
        if ($stem !== null) {
            $present[$stem] = true;
        }
    }
    $missing = $obsolete = $unchanged = 0;
    foreach ($english as $key => $value) {
        $key = (string)$key;
        $stem = $familyOf($key);
        if (!array_key_exists($key, $translated) && !($stem !== null && isset($present[$stem]))) {
            ++$missing;
        }
    }
    foreach ($translated as $key => $value) {
        $key = (string)$key;
        if (array_key_exists($key, $english)) {
            if ($value === $english[$key] && preg_match_all('/[A-Za-z]{2,}/', (string)$value) >= 2) {
                ++$unchanged;
            }
            continue;
        }
        $stem = plural_stem($key);
        if ($familyOf($key) === null && !($stem !== null && array_key_exists($stem, $english))) {
            ++$obsolete;
        }
    }
    echo "$translatedPath\t$missing\t$obsolete\t$unchanged\n";
}
