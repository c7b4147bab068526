vector $a[];$a[67108863]=<<1,1,1>>;
vector $b[];$b[67108863]=<<1,1,1>>;
vector $c[];$c[67108863]=<<1,1,1>>;
createNode transform -n after;
