VERSION {
    {
        global:
            kxapi2_*;
        local:
            *;
    };
}
