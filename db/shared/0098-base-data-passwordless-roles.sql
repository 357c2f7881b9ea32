-- PostgreSQL only
-- An earlier upgrade made the roles of users from before the login roles without any password, so those
-- users could not log on at all. Each such role gets what the upgrade now gives (USER_PENDING_SALT): as its
-- password the hash part of the user's argon2id hash, kept only as its SCRAM verifier, computed here so that
-- no statement carries the password; and the account is marked for a new one. Only a role that may read
-- pg_authid sees which roles have no password; for any other the step changes nothing.
SELECT set_config('search_path', current_setting('search_path') || ', pg_temp', true);
CREATE OR REPLACE FUNCTION USER_HMAC(P_KEY BYTEA, P_TEXT BYTEA) RETURNS BYTEA
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    INNER_KEY BYTEA := decode(repeat('36', 64), 'hex');
    OUTER_KEY BYTEA := decode(repeat('5c', 64), 'hex');
BEGIN
    IF length(P_KEY) > 64 THEN
        P_KEY := sha256(P_KEY);
    END IF;
    FOR I IN 0 .. length(P_KEY) - 1 LOOP
        INNER_KEY := set_byte(INNER_KEY, I, get_byte(P_KEY, I) # 54);
        OUTER_KEY := set_byte(OUTER_KEY, I, get_byte(P_KEY, I) # 92);
    END LOOP;
    RETURN sha256(OUTER_KEY || sha256(INNER_KEY || P_TEXT));
END
$$;
REVOKE ALL ON FUNCTION USER_HMAC(BYTEA, BYTEA) FROM PUBLIC;

-- What the server keeps for a SCRAM-SHA-256 login with `P_PASSWORD` (as Password::ScramVerifier makes it).
CREATE OR REPLACE FUNCTION USER_SCRAM_VERIFIER(P_PASSWORD TEXT) RETURNS TEXT
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    KEY BYTEA := convert_to(P_PASSWORD, 'UTF8');
    SALT BYTEA := decode(replace(gen_random_uuid()::TEXT, '-', ''), 'hex');
    LINK BYTEA;
    SALTED BIT(256);
    SALTED_BYTES BYTEA := '';
BEGIN
    LINK := USER_HMAC(KEY, SALT || '\x00000001'::BYTEA);
    SALTED := ('x' || encode(LINK, 'hex'))::BIT(256);
    FOR I IN 2 .. 4096 LOOP
        LINK := USER_HMAC(KEY, LINK);
        SALTED := SALTED # ('x' || encode(LINK, 'hex'))::BIT(256);
    END LOOP;
    FOR I IN 0 .. 3 LOOP
        SALTED_BYTES := SALTED_BYTES ||
            decode(lpad(to_hex(substring(SALTED FROM I * 64 + 1 FOR 64)::BIT(64)::BIGINT), 16, '0'), 'hex');
    END LOOP;
    RETURN 'SCRAM-SHA-256$4096:' || encode(SALT, 'base64') || '$' ||
        encode(sha256(USER_HMAC(SALTED_BYTES, convert_to('Client Key', 'UTF8'))), 'base64') || ':' ||
        encode(USER_HMAC(SALTED_BYTES, convert_to('Server Key', 'UTF8')), 'base64');
END
$$;
REVOKE ALL ON FUNCTION USER_SCRAM_VERIFIER(TEXT) FROM PUBLIC;

-- Answers how many roles it gave a password.
CREATE OR REPLACE FUNCTION USER_ROLES_WITHOUT_PASSWORD() RETURNS INTEGER
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    ACCOUNT RECORD;
    GIVEN INTEGER := 0;
BEGIN
    IF NOT has_table_privilege('pg_catalog.pg_authid', 'SELECT') THEN
        RETURN 0;
    END IF;
    FOR ACCOUNT IN EXECUTE
        'SELECT U.NAME, regexp_replace(U.PWHASH, ''^.*[$]'', '''') AS HASH_PART FROM USERS U ' ||
        'JOIN pg_catalog.pg_authid R ON R.rolname = USER_ROLE(U.NAME) ' ||
        'WHERE R.rolpassword IS NULL AND U.PWHASH LIKE ''$argon2id$%'' ORDER BY U.NAME'
    LOOP
        UPDATE USERS SET FORCENEWPW = 1 WHERE NAME = ACCOUNT.NAME;
        PERFORM USER_ROLE_SYNC(ACCOUNT.NAME, USER_SCRAM_VERIFIER(ACCOUNT.HASH_PART));
        GIVEN := GIVEN + 1;
    END LOOP;
    RETURN GIVEN;
END
$$;
REVOKE ALL ON FUNCTION USER_ROLES_WITHOUT_PASSWORD() FROM PUBLIC;
SELECT USER_ROLES_WITHOUT_PASSWORD();
