// A scene written by hand, in the MEL that people write rather than in the form the host saves.
playbackOptions -min 1 -max 48;

global proc string[] makeRing(string $first, int $count, float $radius) {
    string $made[];
    for ($i = 0; $i < $count; $i++) {
        string $ball = $first;
        if ($i > 0) {
            string $copies[] = `duplicate -rr $first`;
            $ball = $copies[0];
        }
        float $angle = $i * 2 * 3.14159265358979 / $count;
        move ($radius * cos($angle)) 0 ($radius * sin($angle)) $ball;
        $made[size($made)] = $ball;
    }
    return $made;
}

polySphere -n ball1 -sx 4 -sy 3;
string $balls[] = makeRing("ball1", 10, 5);
string $ring = `group -n ring $balls`;

shadingNode -asShader lambert -n red;
select ball3;
hyperShade -assign red;

int $vertices = 0;
for ($ball in $balls) $vertices += `polyEvaluate -v $ball`;
addAttr -ln note -dt "string" $ring;
setAttr ($ring + ".note") -type "string" (size($balls) + " balls, " + $vertices + " vertices");

setKeyframe -t 1 -v 0 -itt linear -ott linear -at rotateY $ring;
setKeyframe -t `playbackOptions -q -max` -v 360 -at ry $ring;

pointLight -n key -i 1.5;
