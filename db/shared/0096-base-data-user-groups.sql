-- PostgreSQL only
-- The laboratory's user types are group roles as well, "<database>:<type>" in lower case (no user name
-- holds a colon), and each user's role is a member of its own type's group alone, beside the program's
-- role. The administrators' group, the built-in type's, alone purges audit records.
@include audit-purge-administrators.sql
CREATE OR REPLACE FUNCTION USER_TYPE_ROLE(P_TYPE VARCHAR) RETURNS TEXT
LANGUAGE sql STABLE AS $$
    SELECT lower(current_database() || ':' || P_TYPE)
$$;

CREATE OR REPLACE FUNCTION USER_ROLE_GROUPS(P_NAME VARCHAR) RETURNS INTEGER
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    ROLE_NAME TEXT := USER_ROLE(P_NAME);
    TYPE_PREFIX TEXT := lower(current_database()) || ':';
    WANTED TEXT[] := ARRAY[lower(current_database()) || '_runtime'];
    GROUP_NAME TEXT;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = ROLE_NAME) THEN
        RETURN NULL;
    END IF;
    SELECT WANTED || USER_TYPE_ROLE(T.NAME) INTO WANTED
    FROM USERS U JOIN USERTYPES T ON T.ID = U.USERTYPE_ID WHERE UPPER(U.NAME) = UPPER(P_NAME);
    -- The group of a type the account no longer has.
    FOR GROUP_NAME IN SELECT G.rolname FROM pg_auth_members M JOIN pg_roles G ON G.oid = M.roleid
        JOIN pg_roles R ON R.oid = M.member
        WHERE R.rolname = ROLE_NAME AND starts_with(G.rolname, TYPE_PREFIX) AND G.rolname <> ALL (WANTED)
    LOOP
        EXECUTE format('REVOKE %I FROM %I', GROUP_NAME, ROLE_NAME);
    END LOOP;
    FOREACH GROUP_NAME IN ARRAY WANTED LOOP
        IF octet_length(GROUP_NAME) > 63 THEN
            RAISE EXCEPTION 'the group name % is too long', GROUP_NAME;
        END IF;
        IF starts_with(GROUP_NAME, TYPE_PREFIX) AND NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = GROUP_NAME) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', GROUP_NAME);
        END IF;
        IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = GROUP_NAME) AND
            NOT pg_has_role(ROLE_NAME, GROUP_NAME, 'MEMBER') THEN
            EXECUTE format('GRANT %I TO %I', GROUP_NAME, ROLE_NAME);
        END IF;
    END LOOP;
    RETURN 1;
END
$$;
REVOKE ALL ON FUNCTION USER_ROLE_GROUPS(VARCHAR) FROM PUBLIC;
