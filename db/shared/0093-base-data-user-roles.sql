-- PostgreSQL only
-- Each laboratory user gets a login role of its own, named after the database and the user (lower case,
-- as a quoted identifier), kept in step with its USERS row: made when missing, able to log on only while
-- the account is enabled, and given a new password only as a SCRAM verifier, never as the password; a
-- laboratory user's role gives one only to itself.
SELECT set_config('search_path', current_setting('search_path') || ', pg_temp', true);
CREATE OR REPLACE FUNCTION USER_ROLE(P_NAME VARCHAR) RETURNS TEXT
LANGUAGE plpgsql STABLE AS $$
DECLARE
    ROLE_NAME TEXT := lower(current_database() || '.' || P_NAME);
BEGIN
    IF octet_length(ROLE_NAME) > 63 THEN
        RAISE EXCEPTION 'the role name % is too long', ROLE_NAME;
    END IF;
    RETURN ROLE_NAME;
END
$$;

CREATE OR REPLACE FUNCTION USER_ROLE_SYNC(P_NAME VARCHAR, P_VERIFIER VARCHAR) RETURNS INTEGER
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    ACCOUNT_NAME VARCHAR(30);
    ACCOUNT_DISABLED INTEGER;
    ROLE_NAME TEXT;
BEGIN
    IF P_VERIFIER IS NOT NULL AND
        P_VERIFIER !~ '^SCRAM-SHA-256[$][0-9]+:[A-Za-z0-9+/=]+[$][A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
        RAISE EXCEPTION 'a role keeps only the SCRAM verifier of its password';
    END IF;
    IF P_VERIFIER IS NOT NULL AND UPPER(ACTING_USER(P_NAME)) <> UPPER(P_NAME) THEN
        RAISE EXCEPTION 'a laboratory user changes only the own password';
    END IF;
    SELECT NAME, DISABLED INTO ACCOUNT_NAME, ACCOUNT_DISABLED FROM USERS WHERE UPPER(NAME) = UPPER(P_NAME);
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    ROLE_NAME := USER_ROLE(ACCOUNT_NAME);
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = ROLE_NAME) THEN
        EXECUTE format('CREATE ROLE %I NOLOGIN', ROLE_NAME);
    END IF;
    EXECUTE format('ALTER ROLE %I %s', ROLE_NAME, CASE WHEN ACCOUNT_DISABLED = 0 THEN 'LOGIN' ELSE 'NOLOGIN' END);
    IF P_VERIFIER IS NOT NULL THEN
        EXECUTE format('ALTER ROLE %I PASSWORD %L', ROLE_NAME, P_VERIFIER);
    END IF;
    RETURN 1;
END
$$;
REVOKE ALL ON FUNCTION USER_ROLE_SYNC(VARCHAR, VARCHAR) FROM PUBLIC;
